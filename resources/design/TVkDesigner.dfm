inherited VkDesigner: TVkDesigner
  Left = 240
  Top = 160
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Varnix Designer'
  ClientWidth = 599
  ClientHeight = 399
  KeyPreview = True
  ShowHint = True
  OnActivate = FormActivate
  OnClose = FormClose
  OnCreate = FormCreate
  OnDeactivate = FormDeactivate
  OnDestroy = FormDestroy
  OnShow = FormShow
  inherited ToolBar1: TToolBar
    Height = 31
    Images = ImageList1
    object ToolButton1: TToolButton
      Action = EnableAllCmd
    end
    object ToolButton2: TToolButton
      Action = SaveTabsCmd
    end
    object ToolButton3: TToolButton
      Style = tbsSeparator
      Visible = False
    end
    object ToolButton4: TToolButton
      Action = Button4Cmd
    end
    object ToolButton5: TToolButton
      Action = Button5Cmd
    end
  end
  inherited Splitter1: TSplitter
    Top = 31
  end
  object StatusBar1: TStatusBar
    Height = 24
    Align = alBottom
    SimplePanel = True
  end
  object Panel1: TPanel
    Align = alClient
    BevelOuter = bvNone
  end
  object ImageList1: TIdeImageList
    ImageNames.Strings = (
      'Actions\Check'
      'Actions\Save')
  end
  inherited ActionList1: TActionList
    Images = ImageList1
    inherited ToolbarCmd: TAction
      OnExecute = ToolBarCmdExecute
    end
    inherited TextLabelsCmd: TAction
      OnExecute = TextLabelsCmdExecute
    end
    object StatusBarCmd: TAction
      Caption = '&StatusBar'
      Checked = True
      OnExecute = StatusBarCmdExecute
      OnUpdate = StatusBarCmdUpdate
    end
    object EnableAllCmd: TAction
      Caption = 'Enable &All'
      Hint = 'Enable All Controls'
      ImageIndex = 0
      OnExecute = EnableAllCmdExecute
    end
    object SaveTabsCmd: TAction
      Caption = 'Save &Tabs'
      Hint = 'Save Tabs Order'
      ImageIndex = 1
      OnExecute = SaveTabsCmdExecute
    end
    object Button4Cmd: TAction
      Caption = 'Button4'
      Enabled = False
      ImageIndex = 2
      Visible = False
    end
    object Button5Cmd: TAction
      Caption = 'Button5'
      Enabled = False
      ImageIndex = 3
      Visible = False
    end
  end
  inherited PopupMenu1: TPopupMenu
    object EnableAll2: TMenuItem
      Action = EnableAllCmd
    end
    object SaveTabs2: TMenuItem
      Action = SaveTabsCmd
    end
    object Button42: TMenuItem
      Action = Button4Cmd
    end
    object Button52: TMenuItem
      Action = Button5Cmd
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object StatusBar2: TMenuItem
      Action = StatusBarCmd
    end
  end
end
